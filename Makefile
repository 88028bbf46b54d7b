# Front door of the project: see README.md.
.PHONY: deps build run check test fuzz bench package clean web serve-web check-web

JOBS ?= $(shell nproc)

deps:
	bash scripts/setup-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The game window, on the map.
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

# The browser edition in build/web/: index.html, the .wasm, the data, and web-art/ (the atlases
# and map parts the native bonbon-lab draws; the browser draws none). Emscripten builds with
# at most 4 jobs (its compiles are large).
WEB_JOBS ?= $(shell n=$(JOBS); [ $$n -gt 4 ] && n=4; echo $$n)
web:
	bash scripts/setup-deps.sh
	bash scripts/setup-deps.sh web
	cmake --preset release >/dev/null
	cmake --build --preset release --target bonbon-lab -j $(JOBS)
	NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(WEB_JOBS)
	./build/release/bin/bonbon-lab --quiet web-art build/web/web-art >/dev/null

# Serves build/web/ on http://127.0.0.1:8080/ (PORT=...) with the headers the page needs.
PORT ?= 8080
serve-web: web
	python3 scripts/serve-web.py --dir build/web --port $(PORT)

# Plays the browser edition in headless Chromium (tests/web/play.mjs): level 1 through the
# real screens, the record across a reload, touch taps, both languages; screenshots in
# docs/screens/web/, timings in build/web/bench.json.
check-web: web
	bash scripts/setup-deps.sh web-test
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/play.mjs

clean:
	rm -rf build
