#pragma once
// The second device of remote play as the page reaches it (web/site/remote/): the
// page's room carries the journal's lines to the other device and back.
#include "platform/journal.h"

namespace platform {

class WebPeer final : public JournalPeer {
 public:
  int LocalPlayer() override;
  void Send(std::string_view lines) override;
  std::string Receive() override;
  void TurnChanged(bool local) override;
  void TournamentEnded() override;
  bool Rejoining() override;
  bool OtherCameBack() override;
};

}  // namespace platform
