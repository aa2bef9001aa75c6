// The main of every game test: each test starts from the shared blackboard as a fresh process
// holds it, whatever the test before it left there.
#include <gtest/gtest.h>

#include "flow/Blackboard.h"

namespace {

class CleanBlackboard : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { blackboard::resetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new CleanBlackboard);
  return RUN_ALL_TESTS();
}
