// The game-services facade's progress and score reports over the sandbox provider: progress
// goes out only while signed in; the score report only writes its log line.
#include "progress_fixture.h"
#include "progression/game_services.h"

namespace gd {
namespace {

using Answer = SandboxScoreServices::Answer;
using test::ProgressTest;

TEST_F(ProgressTest, ProgressIsReportedWhileSignedIn) {
  open("MainMenu");
  ASSERT_TRUE(sandbox().isSignedIn());
  GameCenter::ReportProgress(engine(), "gray_diamond", 50.0);
  ASSERT_EQ(sandbox().progressReports().size(), 1u);
  EXPECT_EQ(sandbox().progressReports()[0].achievementId, "gray_diamond");
  EXPECT_DOUBLE_EQ(sandbox().progressReports()[0].progress, 50.0);
}

TEST_F(ProgressTest, ProgressIsNotReportedWhenSignedOut) {
  scriptSignIns({Answer::Fail, Answer::Fail});
  open("MainMenu");
  ASSERT_FALSE(sandbox().isSignedIn());
  GameCenter::ReportProgress(engine(), "gray_diamond", 100.0);
  EXPECT_TRUE(sandbox().progressReports().empty());
}

TEST_F(ProgressTest, ReportScoreOnlyLogs) {
  open("MainMenu");
  logLines();
  GameCenter::ReportScore(session().log(), "TopPlayers", 12345);
  GameCenter::HandleScoreReported(true);
  EXPECT_TRUE(logged("submitting score to GC..."));
  EXPECT_TRUE(sandbox().scoreSubmissions().empty());
  EXPECT_FALSE(sandbox().best());
}

}  // namespace
}  // namespace gd
