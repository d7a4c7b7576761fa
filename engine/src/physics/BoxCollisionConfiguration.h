// Bullet's collision set-up for a world of boxes: box-box contacts, and none for any other
// pair. The default set-up's convex, concave and compound algorithms are never linked.
#pragma once

#include <cstddef>

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btPoolAllocator.h>

namespace engine::detail {

class BoxCollisionConfiguration final : public btCollisionConfiguration {
public:
    btPoolAllocator* getPersistentManifoldPool() override { return &manifolds_; }
    btPoolAllocator* getCollisionAlgorithmPool() override { return &algorithms_; }
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;
    btCollisionAlgorithmCreateFunc* getClosestPointsAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    static constexpr int PoolSize = 4096;
    static constexpr int Aligned(std::size_t size) { return static_cast<int>((size + 15) & ~std::size_t{15}); }

    btBoxBoxCollisionAlgorithm::CreateFunc boxBox_;
    btEmptyAlgorithm::CreateFunc none_;
    btPoolAllocator manifolds_{Aligned(sizeof(btPersistentManifold)), PoolSize};
    btPoolAllocator algorithms_{Aligned(sizeof(btBoxBoxCollisionAlgorithm)), PoolSize};
};

}  // namespace engine::detail
