/*
 * Keeps the single ArinaManager in a function-local unique_ptr, created on first use; pointers
 * from getInstance() must not be kept across deleteInstance().
 */
#include "Network/ArinaManager.h"

#include <memory>
#include <utility>

namespace {

std::unique_ptr<ArinaManager>& holder() {
    static std::unique_ptr<ArinaManager> instance;
    return instance;
}

}  // namespace

ArinaManager* ArinaManager::getInstance() {
    if (!holder()) holder().reset(new ArinaManager());
    return holder().get();
}

void ArinaManager::deleteInstance() {
    holder().reset();
}

void ArinaManager::setBattleInfo(BattleInfoResponse2 info) {
    battleInfo_ = std::move(info);
}
