/*
 * Holds one process-wide set of service pointers and hands them out. Install replaces the whole
 * set; the accessors returning references throw when a service is absent, while the Installed ones
 * return the pointer, null or not. The pointers are not owned, so an installed service must
 * outlive its use here.
 */
#include "toolkit/services/services.h"

#include <stdexcept>
#include <string>

namespace redline::toolkit {
namespace {

// A function-local static is created on first use, so the order in which other statics are
// initialised does not matter.
OutsideServices& Installed() {
  static OutsideServices services;
  return services;
}

template <class T>
T& Require(T* service, const char* name) {
  if (!service) throw std::logic_error(std::string("no ") + name + " service is installed");
  return *service;
}

}  // namespace

// The struct is copied whole: a pointer left null in the new set removes the service held before.
void Services::Install(const OutsideServices& services) { Installed() = services; }

IAdMediationService& Services::AdMediation() { return Require(Installed().adMediation, "ad mediation"); }
IGameAnalyticsService& Services::GameAnalytics() { return Require(Installed().gameAnalytics, "game analytics"); }
IAttributionService& Services::Attribution() { return Require(Installed().attribution, "attribution"); }
IPlatformAnalyticsService& Services::PlatformAnalytics() {
  return Require(Installed().platformAnalytics, "platform analytics");
}

// For callers that can go on without the service and test for null themselves.
IAdMediationService* Services::InstalledAdMediation() { return Installed().adMediation; }
IGameAnalyticsService* Services::InstalledGameAnalytics() { return Installed().gameAnalytics; }
IPlatformPromptsService* Services::InstalledPlatformPrompts() { return Installed().platformPrompts; }

const char* NameOf(SubscriptionOutcome outcome) {
  return outcome == SubscriptionOutcome::Bought ? "bought" : "closed";
}

const char* NameOf(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached by a value outside the enumeration, such as one cast from an integer.
  return "Unknown";
}

}  // namespace redline::toolkit
