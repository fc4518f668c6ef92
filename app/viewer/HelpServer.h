// The help viewer's single instance: the local socket that takes the program's requests.
#pragma once

#include <QObject>
#include <list>
#include <memory>
#include <string>

#include "app/HelpChannel.h"

class QSocketNotifier;

namespace pellix {

class HelpWindow;

// Holds the lock of help_channel::Endpoint, listens on its socket and hands
// each request line to the window, answering it before the window acts.
// No client can hold up another: reads never wait, a line longer than
// help_channel::kMaxLine ends its connection with "error", a connection
// that sends no whole line for a while is closed, and past a number of open
// connections the oldest is closed for the newest.
class HelpServer : public QObject {
 public:
  enum class Start { kServing, kAnotherServes, kRefused };

  explicit HelpServer(HelpWindow& window);
  ~HelpServer() override;

  // kAnotherServes when another viewer holds the lock. A socket file left by
  // a viewer that died is removed and the socket taken over, but only when
  // it is a socket of this user; anything else there is left alone and
  // refused, with the reason in `error`.
  Start Listen(const help_channel::Endpoint& endpoint, std::string& error);

 private:
  struct Client;

  void Accept();
  void Read(Client& client);
  void Answer(Client& client, const std::string& line);
  void Drop(Client& client);

  HelpWindow& window_;
  int lock_ = -1;
  int listener_ = -1;
  std::string socketPath_;
  QSocketNotifier* notifier_ = nullptr;
  std::list<std::unique_ptr<Client>> clients_;  // oldest first
};

}  // namespace pellix
