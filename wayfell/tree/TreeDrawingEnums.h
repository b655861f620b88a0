#pragma once
// Kinds of drawn background, border and expand buttons of the navigation tree (the toolbar draws the
// same backgrounds).

namespace wayfell {

enum efvBackground : int {
    fvgNone = 0,
    fvColor = 1,
    fvGrdntRectHor = 2,
    fvGrdntRectVer = 3,
    fvGrdntTri = 4,
    fvPicturedTiled = 5,
};

enum efvBordersStyle : int { fvbNone = 0, fvSingle = 1 };

enum efvButtonSet : int { fvNormal = 0, fvCustom = 1 };

}  // namespace wayfell
