/*
 * Maps a pair of Bullet shape types to one of two member factories, with contact and closest-point
 * lookups sharing the same choice.
 */
#include "physics/BoxCollisionConfiguration.h"

namespace engine::detail {

btCollisionAlgorithmCreateFunc* BoxCollisionConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                       int proxyType1) {
    // Bullet's dispatcher keeps the returned member addresses from its construction on, so this
    // object must outlive it.
    if (proxyType0 == BOX_SHAPE_PROXYTYPE && proxyType1 == BOX_SHAPE_PROXYTYPE) return &boxBox_;
    return &none_;
}

btCollisionAlgorithmCreateFunc* BoxCollisionConfiguration::getClosestPointsAlgorithmCreateFunc(int proxyType0,
                                                                                           int proxyType1) {
    return getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace engine::detail
