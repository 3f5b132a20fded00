#include "texture/gradient_fill.h"

#include "shell/random_draw.h"

FillPlacement prepareGradientFill(PathStyle& style, GradientRef gradient, const LineSettings& line,
                                  float baseLength) {
    GradientFill& fill = style.fill.color.gradient;
    if (style.fill.color.kind != kGradientColor) {
        // A solid colour's channels share their place with the gradient's origin and matrix;
        // the new gradient fill starts from a plain placement instead of reading them as one.
        fill.originH = 0.0f;
        fill.originV = 0.0f;
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        for (int i = 0; i < 6; ++i) fill.matrix[i] = identity[i];
    }
    style.fill.color.kind = kGradientColor;
    fill.gradient = gradient;
    fill.angle = line.randomAngle != 0 ? drawRandom() * line.angle : line.angle;
    FillPlacement placement{line.originX, line.originY, baseLength};
    placement.length += line.randomLength != 0 ? drawRandom() * line.length : line.length;
    fill.hiliteAngle = line.randomHilite != 0 ? drawRandom() * line.hiliteAngle : line.hiliteAngle;
    fill.hiliteLength =
        line.randomHilite != 0 ? drawRandom() * line.hiliteAmount : line.hiliteAmount;
    return placement;
}
