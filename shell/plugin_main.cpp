// placeholder until the shell lands
#include <cstdint>
extern "C" __attribute__((visibility("default"))) int32_t PluginMain(const char*, const char*, void*) { return 0; }
