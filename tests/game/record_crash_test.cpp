// Nothing the player earned is lost by a crash: a child process plays and saves in a loop and
// is killed mid-loop; the file then holds exactly one completed save, all of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/record.h"
#include "platform/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

// Scores written in each group of changes, so that a half-written group would show.
constexpr int kScoresPerGroup = 50;
// The longest pause between the last report read and the kill.
constexpr int kMaxPauseMicros = 3000;
// Runs killed one after another on the same record.
constexpr int kCycles = 8;

// Group k of changes: what a run that earned k coins so far has written.
void writeGroup(Record& record, int k) {
    record.setMoney(k);
    for (int n = 1; n <= kScoresPerGroup; ++n) {
        record.setLevelScore(n, k * 10 + n);
    }
    record.setAILevel(0, static_cast<float>(k) + 0.5f);
    record.setString("lastPlayTime", std::to_string(k));
}

// The child: plays on from the stored coins, saving each group and reporting it on `out`.
[[noreturn]] void playAndSave(const std::filesystem::path& profile, int out) {
    auto store = openRecordStore(profile);
    Record record(*store);
    record.init();
    for (int k = record.getMoney() + 1;; ++k) {
        writeGroup(record, k);
        record.save();
        if (write(out, &k, sizeof k) != sizeof k) {
            _exit(1);
        }
    }
}

// Whether the stored record is exactly group k; `why` says where it differs.
bool holdsGroup(KeyValueStore& store, int k, std::string& why) {
    for (int n = 1; n <= kScoresPerGroup; ++n) {
        int score = store.getInt("levelScore_" + std::to_string(n), -1);
        if (score != k * 10 + n) {
            why = "levelScore_" + std::to_string(n) + " = " + std::to_string(score);
            return false;
        }
    }
    if (store.getFloat("ai_level_0") != static_cast<float>(k) + 0.5f) {
        why = "ai_level_0";
        return false;
    }
    if (store.getString("lastPlayTime") != std::to_string(k)) {
        why = "lastPlayTime = " + store.getString("lastPlayTime");
        return false;
    }
    return true;
}

TEST(RecordCrash, AKilledRunKeepsExactlyItsLastCompletedSave) {
    test::TempDir dir;
    std::mt19937 gen(2026);
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            playAndSave(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Let it save a varying number of groups, then kill it wherever it is.
        int reportsBeforeKill = std::uniform_int_distribution(5, 80)(gen);
        int last = -1;
        int k = 0;
        for (int seen = 0; seen < reportsBeforeKill && read(fds[0], &k, sizeof k) == sizeof k;
             ++seen) {
            last = k;
        }
        // A random pause, so that the kill lands anywhere in the loop, not just after a report.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, kMaxPauseMicros)(gen)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
        while (read(fds[0], &k, sizeof k) == sizeof k) {
            last = k;
        }
        close(fds[0]);
        ASSERT_GT(last, 0);

        auto store = openRecordStore(dir.path());
        int saved = store->getInt("money", -1);
        // The save after the last report may have completed just before the kill.
        EXPECT_TRUE(saved == last || saved == last + 1) << saved << " after report " << last;
        std::string why;
        EXPECT_TRUE(holdsGroup(*store, saved, why)) << "group " << saved << ": " << why;
    }
}

}  // namespace
}  // namespace bonbon
