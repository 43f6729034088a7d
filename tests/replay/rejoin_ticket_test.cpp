// The tickets that let a game that ended back into its match: honoured only once the game that kept
// them is gone, the host's only while fresh, and the user's alone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "replay/rejoin_ticket.h"
#include "support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;
using test_support::WriteFile;

class RejoinTicketTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_STATE_HOME");
    if (old != nullptr) old_ = old;
    setenv("XDG_STATE_HOME", scratch_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (old_) {
      setenv("XDG_STATE_HOME", old_->c_str(), 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
  }
  std::filesystem::path File(const std::string& name) const { return scratch_.Path() / "gridbrawl" / "rejoin" / name; }

  // A process id no game runs under any more: a child's that has ended.
  static long EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
  }

  ScratchFolder scratch_;
  std::optional<std::string> old_;
};

TEST_F(RejoinTicketTest, AGameStillRunningHoldsItsTicketAndOneThatEndedHandsItOn) {
  const replay::RejoinTicket host = replay::RejoinTicket::Hosting(24642);
  std::string error;
  ASSERT_TRUE(host.Keep(0x00c0ffee12345678ULL, error, 0x5eed)) << error;
  EXPECT_EQ(host.LoadPass().token, 0u) << "this process keeps it: a second game beside it starts anew";
  struct stat info {};
  ASSERT_EQ(stat(File("host-24642").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  WriteFile(File("host-24642"), "00c0ffee12345678 " + std::to_string(EndedProcessId()) + " 24301\n");
  const replay::RejoinPass pass = host.LoadPass();
  EXPECT_EQ(pass.token, 0x00c0ffee12345678ULL);
  EXPECT_EQ(pass.session, 24301u);
  EXPECT_EQ(replay::RejoinTicket::Hosting(24643).LoadPass().token, 0u) << "another port's host has none";
  host.Remove();
  EXPECT_EQ(host.LoadPass().token, 0u);
}

// A host's ticket its game stopped refreshing long ago holds no match any more; a joiner's, which the
// host checks itself, has no age, and one written before tickets held a session still gives its token.
TEST_F(RejoinTicketTest, AHostsTicketGoesStaleAJoinersDoesNot) {
  const std::string dead = std::to_string(EndedProcessId());
  WriteFile(File("host-24642"), "00000000000000aa " + dead + " 7\n");
  WriteFile(File("join-192.0.2.1_24642"), "00000000000000bb " + dead + "\n");
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  std::filesystem::last_write_time(File("host-24642"), old);
  std::filesystem::last_write_time(File("join-192.0.2.1_24642"), old);
  const replay::RejoinTicket host = replay::RejoinTicket::Hosting(24642);
  EXPECT_EQ(host.LoadPass().token, 0u);
  host.Refresh();
  EXPECT_EQ(host.LoadPass().token, 0xaau) << "refreshed by a game still playing";
  EXPECT_EQ(replay::RejoinTicket("192.0.2.1:24642").Load(), 0xbbu);
  EXPECT_EQ(replay::RejoinTicket("192.0.2.1:24642").LoadPass().session, 0u);
}

}  // namespace
