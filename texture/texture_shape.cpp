#include "texture/texture_shape.h"

#include "shell/suites.h"

ArtRef makeTextureShape(const TextureParams& p) {
    // Points of " Star3" .. " Star8" (entries 4..9) and " Star12" (entry 10).
    constexpr int32_t kStarPoints[7] = {3, 4, 5, 6, 7, 8, 12};
    ArtRef art{0};
    switch (p.shape) {
        case 1:
            sShape->newOval(p.offsetX, p.offsetY, p.width, p.height, 0, &art);
            break;
        case 2:
            sShape->newRegularPolygon(3, p.offsetX, p.offsetY, p.width, 0, &art);
            break;
        case 3:
            sShape->newRegularPolygon(6, p.offsetX, p.offsetY, p.width, 0, &art);
            break;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
            sShape->newStar(kStarPoints[p.shape - 4], p.offsetX, p.offsetY, p.width, p.height, 0,
                            &art);
            break;
        default:
            // " Initial shape - Rectangle", and also any entry the popup does not offer: the rest
            // of the run needs a shape.
            sShape->newRectangle(p.offsetX, p.offsetY, p.width, p.height, 0, &art);
            break;
    }
    return art;
}
