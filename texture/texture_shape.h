// The one art object of a texture run: the shape chosen by the shape popup, centred at the
// offset and sized by the dimensions.
#pragma once

#include "shell/api/references.h"
#include "texture/texture_params.h"

// A null reference when the host made no shape; its result is not tested.
ArtRef makeTextureShape(const TextureParams& params);
