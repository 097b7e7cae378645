#include "engine/render/PictureForm.h"

#include <algorithm>
#include <charconv>

namespace tnd {

PictureForm PictureForm::normalised(std::string name, double scale, double blur) {
    if (!(scale > 0) || scale > kMaxScale) scale = 1;
    if (!(blur > 0)) blur = 0;
    return {std::move(name), scale, std::min(blur, kMaxBlurRadius)};
}

bool PictureForm::validName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string PictureForm::describe() const {
    std::string text = "'" + name + "'";
    if (scale != 1) text += " at scale " + exactNumber(scale);
    if (blur > 0) text += " blurred by " + exactNumber(blur);
    return text;
}

std::string PictureForm::fileName() const {
    if (scale == 1 && blur == 0) return name + ".png";
    std::string file = name + "@" + exactNumber(scale) + "x";
    if (blur > 0) file += "_blur" + exactNumber(blur);
    return file + ".png";
}

std::string exactNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace tnd
