/*
 * Joins the dispatcher's three lists on enable and leaves them on disable, around the subclass
 * hooks.
 */
#include "game/framework/MonoCache.h"

#include "game/framework/GlobalUpdate.h"
#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(MonoAllocation)
LB_REGISTER(MonoCache)

void MonoCache::OnEnable() {
    // The hook comes first so that its setup is done before the first Run.
    OnEnabled();
    GlobalUpdate* dispatcher = Singleton<GlobalUpdate>::GetNotNull();
    ObjectTools::IfNotNull(dispatcher, [this](GlobalUpdate* d) { d->Subscribe(*this); });
}

void MonoCache::OnDisable() {
    GlobalUpdate* dispatcher = Singleton<GlobalUpdate>::GetCanBeNull();
    ObjectTools::IfNotNull(dispatcher, [this](GlobalUpdate* d) { d->Unsubscribe(*this); });
    OnDisabled();
}

}  // namespace game
