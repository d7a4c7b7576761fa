// MeshShape: the procedural meshes a MeshRenderer can draw.
//
// Every shape is a unit mesh centred on its object, filling the cube from -0.5 to 0.5 on
// each axis; the transform's scale sizes it. Flat-shaded shapes (box, crystal) have one
// normal per face, the round ones smooth normals.
#pragma once

namespace engine {

enum class MeshShape {
    Box,       // a unit cube
    Sphere,    // a UV sphere of diameter 1
    Cylinder,  // axis along y, diameter 1, height 1, capped
    Cone,      // axis along y, tip at +0.5
    Quad,      // a flat square in the x-y plane facing -z (towards a camera behind it)
    Crystal,   // a faceted bipyramid: an ice crystal
    Droplet,   // a smooth drop, round at the bottom, pointed at the top
    Cloud,     // a puffy cluster of overlapping balls
};

inline constexpr int MeshShapeCount = 8;

}  // namespace engine
