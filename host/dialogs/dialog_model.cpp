/*
 * Matches item type names by exact text and keeps a spin edit's number within its range, both
 * range setters passing the current value back through the same clamp.
 */
#include "host/dialogs/dialog_model.h"

#include <algorithm>

namespace nql::host {

bool isKnownItemType(const std::string& type) {
    for (const char* known : {kSpinEditType, kTextStaticType, kPopupListType, kTextPushButtonType,
                              kTextCheckBoxType, kTextRadioButtonType, kPicturePushButtonType,
                              kFrameType, kPictureStaticType, kTextEditType, kUserItemType}) {
        if (type == known) return true;
    }
    return false;
}

void SpinValue::set(double v) {
    if (v != v) v = minimum.value_or(0);  // a NaN never reaches the plug-in
    // The maximum is applied last, so it wins over a larger minimum: with 10 and 5, a 7 becomes
    // 10, then 5.
    if (minimum) v = std::max(v, *minimum);
    if (maximum) v = std::min(v, *maximum);
    value = v;
}

void SpinValue::setMinimum(double v) {
    minimum = v;
    set(value);
}

void SpinValue::setMaximum(double v) {
    maximum = v;
    set(value);
}

}  // namespace nql::host
