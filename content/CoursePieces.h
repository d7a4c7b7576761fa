// CoursePieces: the piece templates of the course: start, the random pool, goal.
//
// Every obstacle in a piece is preceded, in the same piece, by zones that set or shift the
// temperature, so each piece can be passed whatever phase the character brings into it.
#pragma once

#include <vector>

#include "engine/core/Template.h"

namespace Ostrel::HyperCasualGame {
class GroundUnit;
}

namespace content {

using PieceTemplate = engine::Template<Ostrel::HyperCasualGame::GroundUnit>;

struct CoursePieces {
    PieceTemplate start;
    std::vector<PieceTemplate> middle;  // the random pool
    PieceTemplate goal;
};

// The templates, made on first use.
const CoursePieces& GetCoursePieces();

}  // namespace content
