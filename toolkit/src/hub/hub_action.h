#pragma once
// Callbacks the hub stores and fires. Subscribers remove a callback by
// handing over an equal one, so besides the function to call every callback
// carries an identity: the owner object and the handler. Two callbacks are
// equal when they call the same handler on the same owner object.
//
//   auto onHiden = HubAction::Bind(this, &AdsLimiter::OnInterHiden);
//   hub.RegisterAction("InterstitialHiden", onHiden);
//   hub.RemoveAction("InterstitialHiden", HubAction::Bind(this, &AdsLimiter::OnInterHiden));
//
// Lambdas have no comparable identity of their own; give them one with
// Make(owner, tag, function): equal owner and equal tag mean equal callbacks.
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "toolkit/hub/event_value.h"

namespace redline::toolkit {

template <class... Args>
class BasicHubAction {
 public:
  using Function = std::function<void(Args...)>;

  // An empty callback: calling it does nothing, it equals only other empty ones.
  BasicHubAction() = default;

  // Calls (owner->*method)(args...). The owner must outlive its registrations.
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, Owner*, Args...>
  static BasicHubAction Bind(Owner* owner, Method method) {
    std::string handler = std::string("member:") + typeid(Method).name() + ':';
    handler.append(reinterpret_cast<const char*>(&method), sizeof method);
    return BasicHubAction(static_cast<const void*>(owner), std::move(handler),
                          [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
  }

  // A callback whose identity is (owner, tag); owner may be any address that
  // names the subscriber, tag tells its handlers apart.
  static BasicHubAction Make(const void* owner, std::string tag, Function function) {
    return BasicHubAction(owner, "tag:" + std::move(tag), std::move(function));
  }

  void operator()(Args... args) const {
    if (function_) function_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(function_); }

  const void* owner() const { return owner_; }

  friend bool operator==(const BasicHubAction& a, const BasicHubAction& b) {
    return a.owner_ == b.owner_ && a.handler_ == b.handler_;
  }

 private:
  BasicHubAction(const void* owner, std::string handler, Function function)
      : owner_(owner), handler_(std::move(handler)), function_(std::move(function)) {}

  const void* owner_ = nullptr;
  std::string handler_;
  Function function_;
};

// One-value callback: a label chosen by whoever fires, and one value.
using HubAction = BasicHubAction<const std::string&, const EventValue&>;
// Two-value callback: a label and two values.
using HubAction2 = BasicHubAction<const std::string&, const EventValue&, const EventValue&>;

}  // namespace redline::toolkit
