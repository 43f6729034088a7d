// The game's lobby step against a lobby on loopback, served from a thread of the test: the host's plan
// gets its code, the joiner's the path to the host; and the lobby named in the settings file.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "app/lobby_room.h"
#include "lobby/lobby_server.h"
#include "support/scratch_folder.h"

namespace {

// Runs the game's lobby step against a real LobbyServer behind a UDP socket on loopback, and reads
// the lobby's name out of small settings files. LoopbackLobby answers on a thread of its own while
// the test asks from the main one. The host's plan comes back with a room code, the joiner's plan
// trades that code for a path, and a third plan for the same room is refused.
class LoopbackLobby {
 public:
  LoopbackLobby() {
    std::string error;
    // Port 0 lets the system choose a free port, which Name then reports. If the bind fails no
    // thread starts, hence the joinable check in the destructor.
    socket_ = platform::UdpSocket::Bind(0x7F000001u, 0, error);
    if (socket_) thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackLobby() {
    // Serve looks at the flag again after each Receive returns, and the join keeps the socket
    // alive until the thread has left it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::string Name() const { return "127.0.0.1:" + std::to_string(socket_ ? socket_->LocalPort() : 0); }

 private:
  void Serve() {
    lobby::LobbyServer server(lobby::LobbyConfig{}, [](const std::string&) {});
    net::LobbyAddress from;
    std::string bytes;
    while (!stop_) {
      if (!socket_->Receive(from, bytes, 20)) continue;
      const auto answer = server.Handle(from, bytes, lobby::LobbyClock{platform::LobbyClockMs(), 1767222000});
      if (answer) socket_->SendTo(from, *answer);
    }
  }

  std::unique_ptr<platform::UdpSocket> socket_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(LobbyRoom, AHostsCodeTakesTheJoinerToTheHost) {
  LoopbackLobby lobby;
  OnlinePlan host;
  host.port = 24700;
  std::shared_ptr<platform::IceLink> keeper;
  std::string error;
  ASSERT_TRUE(PrepareLobbyRoom(lobby.Name(), host, keeper, error)) << error;
  ASSERT_TRUE(keeper);
  // Three characters, a dash and three more, as in K7M-Q2P.
  ASSERT_EQ(host.roomCode.size(), 7u) << host.roomCode;

  OnlinePlan joiner;
  joiner.side = net::Side::Joiner;
  joiner.host = host.roomCode;
  std::shared_ptr<platform::IceLink> path;
  ASSERT_TRUE(PrepareLobbyRoom(lobby.Name(), joiner, path, error)) << error;
  ASSERT_TRUE(path);
  // The joiner's ENet goes to its end of the path found to the host, which the title names.
  EXPECT_EQ(joiner.host, "127.0.0.1");
  EXPECT_EQ(joiner.port, path->BridgePort());
  EXPECT_NE(joiner.port, 0);
  EXPECT_EQ(joiner.link, path);
  EXPECT_EQ(path->Kind(), platform::PathKind::Direct);

  std::shared_ptr<platform::IceLink> none;

  OnlinePlan late = joiner;
  // The joiner's request replaced the code in its plan with an address, so the copy needs the code
  // again.
  late.host = host.roomCode;
  EXPECT_FALSE(PrepareLobbyRoom(lobby.Name(), late, none, error));
  EXPECT_EQ(error, "Someone else has already joined room " + host.roomCode);
  late.host = "lobby.example";
  EXPECT_FALSE(PrepareLobbyRoom(lobby.Name(), late, none, error));
  EXPECT_NE(error.find("takes a room's code such as K7M-Q2P"), std::string::npos) << error;
}

TEST(LobbyRoom, TheSettingsFileNamesTheLobby) {
  test_support::ScratchFolder folder;
  const std::string path = (folder.Path() / "settings.ini").string();
  EXPECT_EQ(ConfiguredLobby(path), "") << "no file";
  const struct {
    const char* text;
    const char* lobby;
  } cases[] = {
      {"[online]\nlobby = lobby.example:24643\n", "lobby.example:24643"},
      {"[keys]\nplayer1.up = W\n", ""},
      {"[online]\n", ""},
      {"not a settings file\n", ""},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // ConfiguredLobby opens it.
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(ConfiguredLobby(path), c.lobby) << c.text;
  }
}

}  // namespace
