#pragma once

namespace tnd {

class TextField;

// Measures laid-out text: installed by the renderer, which knows the font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height in units of the field's text as laid out in its box.
    virtual void measure(const TextField& field, double& width, double& height) = 0;
};

}  // namespace tnd
