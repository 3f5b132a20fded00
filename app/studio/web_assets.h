// The studio's page and its files (app/studio/web/), built into the program, so nothing is
// installed beside it and the server never reads a file a request names.
#pragma once

#include <string_view>
#include <vector>

namespace nql::app::studio {

struct WebAsset {
    std::string_view name;  // the file's name: index.html, studio.css, ...
    std::string_view type;  // its media type
    std::string_view bytes;
};

const std::vector<WebAsset>& webAssets();

}  // namespace nql::app::studio
