#include "app/times_notice.h"

#include <exception>
#include <utility>
#include <vector>

namespace dunel {

namespace {

std::vector<std::function<void()>>& Followers() {
    static std::vector<std::function<void()>> followers;
    return followers;
}

}  // namespace

void FollowTimesChanged(std::function<void()> follower) {
    if (follower) Followers().push_back(std::move(follower));
}

void NotifyTimesChanged() {
    // A follower may add one (a window loaded by another's refresh): only those known now run.
    const std::vector<std::function<void()>> followers = Followers();
    for (const auto& follower : followers) {
        try {
            follower();
        } catch (const std::exception&) {
        }
    }
}

void ForgetTimesFollowers() { Followers().clear(); }

}  // namespace dunel
