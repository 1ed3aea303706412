#include "platform/wevents.h"

#include <algorithm>

WObject::WObject() : alive_(std::make_shared<char>(0)) {}

WObject::~WObject() {
  for (auto& c : connections_) c->active = false;
}

void WObject::connect(WEventId id, const Key& key, Handler handler) {
  connections_.push_back(std::make_shared<Connection>(Connection{id, key, std::move(handler)}));
  handlers_changed();
}

void WObject::disconnect(WEventId id, const Key& key) {
  // The newest matching connection goes, as a connection made twice needs two disconnects.
  for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
    if ((*it)->id == id && (*it)->key == key) {
      (*it)->active = false;
      connections_.erase(std::next(it).base());
      handlers_changed();
      return;
    }
  }
}

void WObject::disconnect_all() {
  for (auto& c : connections_) c->active = false;
  connections_.clear();
  handlers_changed();
}

bool WObject::has_handler(WEventId id) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [id](const auto& c) { return c->id == id; });
}

bool WObject::raise(WEventId id, WEventData& event) {
  event.id = id;
  // A handler may connect, disconnect or even destroy this object: walk a copy, skip
  // connections removed meanwhile, and stop when the object is gone.
  std::vector<std::shared_ptr<Connection>> chain;
  for (const auto& c : connections_)
    if (c->id == id) chain.push_back(c);
  std::weak_ptr<void> alive = alive_;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!(*it)->active) continue;
    Handler handler = (*it)->handler;  // the connection may be erased while it runs
    bool handled = handler(*this, event);
    if (alive.expired()) return true;
    if (handled) return true;
  }
  return false;
}

bool WObject::raise(WEventId id) {
  WEventData event;
  return raise(id, event);
}
