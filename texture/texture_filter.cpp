#include "texture/texture_filter.h"

#include "texture/texture_generator.h"
#include "texture/texture_params.h"

NqlResult goTexture(FilterMessage* message) {
    // The shell sends "AI Go" here only with a parameter block in place.
    auto* params = static_cast<TextureParams*>(*message->paramsHandle);
    params->finalRun = 1;
    return buildTexture(*params);
}
