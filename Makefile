# Front door of the project: see README.md.
.PHONY: deps build run check test fuzz bench package clean

JOBS ?= $(shell nproc)

deps:
	bash scripts/setup-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Level 1 in the terminal (until the game window can play it).
run: build
	./build/release/bin/bonbon

# The sanitizer build, every test, every level of the catalogue, the bench signature (from the
# release build: the same signature, a fraction of the time), an install of the release build
# into a temporary folder with its Debian package checked, then the fuzz targets for a fixed
# number of runs.
check: deps
	cmake --preset check >/dev/null
	cmake --build --preset check -j $(JOBS)
	ctest --preset check -j $(JOBS)
	./build/check/bin/bonbon-lab --quiet validate --all
	cmake --preset release >/dev/null
	cmake --build --preset release --target bonbon-lab -j $(JOBS)
	JOBS=$(JOBS) bash scripts/check-bench-signature.sh build/release/bin
	JOBS=$(JOBS) bash scripts/check-install.sh build/release
	$(MAKE) --no-print-directory fuzz

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz --target fuzz_targets -j $(JOBS)
	bash scripts/run-fuzz.sh build/fuzz/bin

bench: build
	bash scripts/run-bench.sh build/release/bin
	./build/release/bin/bonbon-lab --quiet bench --jobs $(JOBS)

# The Debian package: build/release/bonbon-trail_<version>_amd64.deb.
package: build
	cd build/release && cpack -G DEB

clean:
	rm -rf build
