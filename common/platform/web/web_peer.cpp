#include "web_peer.h"

#include <emscripten.h>

#include <string>

// Module.vyxHost.remote is the page's room (web/site/remote/room.js), absent while
// the page plays alone. The page's JavaScript, kept as written.
// clang-format off
EM_JS(int, vyx_remote_player, (), {
  const remote = Module.vyxHost.remote;
  return remote ? remote.player() : 0;
});
EM_JS(void, vyx_remote_send, (const char* lines), { Module.vyxHost.remote.send(UTF8ToString(lines)); });
// The bytes of the lines received and not yet taken (ASCII: one byte a character).
EM_JS(int, vyx_remote_pending, (), {
  const remote = Module.vyxHost.remote;
  return remote ? remote.pending() : 0;
});
EM_JS(void, vyx_remote_take, (char* lines, int size), { stringToUTF8(Module.vyxHost.remote.take(), lines, size); });
EM_JS(void, vyx_remote_turn, (int local), { Module.vyxHost.remote.turn(!!local); });
EM_JS(void, vyx_remote_ended, (), { Module.vyxHost.remote.ended(); });
EM_JS(int, vyx_remote_rejoining, (), { return Module.vyxHost.remote.rejoining ? 1 : 0; });
EM_JS(int, vyx_remote_came_back, (), { return Module.vyxHost.remote.takeReturn() ? 1 : 0; });
// clang-format on

namespace platform {

int WebPeer::LocalPlayer() { return vyx_remote_player(); }

void WebPeer::Send(std::string_view lines) { vyx_remote_send(std::string(lines).c_str()); }

std::string WebPeer::Receive() {
  const int size = vyx_remote_pending();
  if (size <= 0) return {};
  std::string lines(static_cast<size_t>(size) + 1, '\0');
  vyx_remote_take(lines.data(), size + 1);
  lines.resize(static_cast<size_t>(size));
  return lines;
}

void WebPeer::TurnChanged(bool local) { vyx_remote_turn(local ? 1 : 0); }

void WebPeer::TournamentEnded() { vyx_remote_ended(); }

bool WebPeer::Rejoining() { return vyx_remote_rejoining() != 0; }

bool WebPeer::OtherCameBack() { return vyx_remote_came_back() != 0; }

}  // namespace platform
