// A run's results do not depend on what ran before it: not on an earlier run in the same thread,
// nor on the thread count or the order of a sweep's modes. Compared bit for bit, so that any
// state carried from call to call (a cache, a start value) shows itself.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "calc/calculation.h"
#include "input/examples.h"
#include "sweep/sweep.h"
#include "tests/support/platform_skips.h"

namespace offdesign {
namespace {

class AllRecords : public CalculationObserver {
  public:
    void stageCalculated(int, int, const StageRecord& record) override {
        records.push_back(record);
    }
    std::vector<StageRecord> records;
};

bool sameBits(const StageRecord& a, const StageRecord& b) {
    return std::memcmp(&a, &b, sizeof(StageRecord)) == 0;
}

void expectSameBits(const std::vector<StageRecord>& a, const std::vector<StageRecord>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(sameBits(a[i], b[i])) << "report " << i;
}

// Every record of a run of each example in turn, on a thread of its own, so that the first run
// meets whatever a new thread starts with.
std::vector<StageRecord> recordsOnNewThread(const std::vector<int>& examples) {
    std::vector<StageRecord> last;
    std::thread worker([&] {
        for (const int example : examples) {
            AllRecords observer;
            runCalculation(exampleInputData(example, ','), observer);
            last = observer.records;
        }
    });
    worker.join();
    return last;
}

TEST(History, ARunGivesTheSameBitsAfterOtherRunsAsOnAFreshThread) {
    OFFDESIGN_SKIP_WITHOUT_THREADS();
    const std::vector<StageRecord> fresh1 = recordsOnNewThread({1});
    const std::vector<StageRecord> fresh2 = recordsOnNewThread({2});
    ASSERT_EQ(fresh1.size(), 30u);
    ASSERT_EQ(fresh2.size(), 30u);
    expectSameBits(recordsOnNewThread({2, 1}), fresh1);
    expectSameBits(recordsOnNewThread({1, 2}), fresh2);
    expectSameBits(recordsOnNewThread({1, 1}), fresh1);
}

bool sameCylinder(const ModeResult& a, const ModeResult& b) {
    if (a.error != b.error || a.cylinder.has_value() != b.cylinder.has_value()) return false;
    if (!a.cylinder) return true;
    if (a.cylinder->stages.size() != b.cylinder->stages.size()) return false;
    for (size_t k = 0; k < a.cylinder->stages.size(); ++k) {
        if (!sameBits(a.cylinder->stages[k], b.cylinder->stages[k])) return false;
    }
    return true;
}

TEST(History, ASweepGivesTheSameBitsWhateverTheThreadsAndTheOrderOfItsModes) {
    const InputDataSet input = exampleInputData(1, ',');
    std::vector<OperatingMode> modes;
    for (int i = 0; i < 8; ++i) modes.push_back({0.3 + 0.12 * i, std::nullopt});
    std::vector<OperatingMode> reversed(modes.rbegin(), modes.rend());
    const std::atomic<bool> never{false};

    const SweepResult oneThread = runSweep(input, modes, 1, never);
    const SweepResult twoThreads = runSweep(input, modes, 2, never);
    const SweepResult backwards = runSweep(input, reversed, 2, never);
    ASSERT_EQ(oneThread.modes.size(), modes.size());
    for (size_t i = 0; i < modes.size(); ++i) {
        ASSERT_TRUE(oneThread.modes[i].cylinder) << i;
        EXPECT_TRUE(sameCylinder(oneThread.modes[i], twoThreads.modes[i])) << i;
        EXPECT_TRUE(sameCylinder(oneThread.modes[i], backwards.modes[modes.size() - 1 - i])) << i;
    }
}

}  // namespace
}  // namespace offdesign
