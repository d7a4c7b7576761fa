// GroundManager: lays the course, a straight line of pieces along +z, under itself.
//
// A course is the start piece, the middle pieces and the goal piece, each beginning
// where the one before it ends. The middle pieces are a fixed list or a draw from a
// pool with a KivRandom seeded by the player's level, so a level always gets the same
// course and the next level another. ResetGame throws the old course away.
//
// Throwing away keeps, as a cost rather than a rule, the pieces that the last run left
// as they were made: such a piece stands in for a new copy of its own template, moved
// to its new place. Whatever was touched, used up or is not a piece goes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/course/GroundUnit.h"

namespace Ostrel::HyperCasualGame {

class GroundManager : public engine::Component {
public:
    using PieceTemplate = engine::Template<GroundUnit>;

    PieceTemplate startGroundUnit;
    bool useStaticStage = false;  // true: staticStageGroundUnits; false: a random draw
    std::vector<PieceTemplate> staticStageGroundUnits;  // fixed middle pieces, in order
    std::vector<PieceTemplate> randomGroundUnits;       // pool of the random draw
    PieceTemplate goalGroundUnit;
    int randomStageLength = 7;  // number of random middle pieces

    // Destroys the current course (at the end of the frame) and builds the new one.
    void ResetGame();
    // What the random draw of the current course was seeded with (the level it was laid for).
    std::int32_t CourseSeed() const { return courseSeed; }

private:
    struct LaidPiece {
        PieceTemplate source;
        engine::Ref<GroundUnit> unit;
    };

    std::vector<PieceTemplate> GetStageData() const;
    // Moves the place of the next piece on by half the last one and half this `length`.
    float NextOffset(float length);
    // The new piece; none (with an error line) for a template that is not set.
    GroundUnit* CreateGroundUnit(const PieceTemplate& unitTemplate);
    // The piece of `unitTemplate` at the next place: `kept` moved there, or a new one.
    GroundUnit* LayGroundUnit(const PieceTemplate& unitTemplate, GroundUnit* kept);
    // For each piece of `plan`, a piece of the last course that can stand for it, or none.
    std::vector<GroundUnit*> KeptPieces(const std::vector<PieceTemplate>& plan) const;
    // Children in course order, ahead of those that are going.
    void OrderChildren();

    std::int32_t courseSeed = 0;
    float prevUnitScale = 0.0f;  // length of the piece placed last
    float offset = 0.0f;         // local z of the centre of the piece placed last
    std::vector<LaidPiece> laid;  // the current course, in order
};

}  // namespace Ostrel::HyperCasualGame
