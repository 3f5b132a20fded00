#include "texture/texture_filter.h"

// The parameter flow and the generator arrive with the texture filter itself; until then the
// filter accepts and changes nothing.
NqlResult getTextureParameters(FilterMessage*) { return kNoError; }
NqlResult goTexture(FilterMessage*) { return kNoError; }
