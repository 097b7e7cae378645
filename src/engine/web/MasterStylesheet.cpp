#include "engine/web/MasterStylesheet.h"

namespace tnd {

const char* masterStylesheet() {
    return R"CSS(
html { display: block; }
head, style, script, title, meta, link, base, template, noscript { display: none; }
body { display: block; margin: 8px; color: #000000; font-family: sans-serif; font-size: 16px; line-height: 1.3; }
div, section, article, header, footer, nav, main, aside, figure, figcaption, address, form, fieldset, center, blockquote, pre, dl, dt, dd { display: block; }
center { text-align: center; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
h1 { display: block; font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { display: block; font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { display: block; font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4 { display: block; font-size: 1em; font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { display: block; font-size: 0.83em; font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { display: block; font-size: 0.67em; font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; }
blockquote { margin: 1em 40px; }
pre { white-space: pre; font-family: monospace; margin: 1em 0; }
dd { margin-left: 40px; }
hr { display: block; height: 0; border-top: 1px solid #999999; margin: 0.5em 0; }
ul, ol { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
a { display: inline; color: #0000EE; text-decoration: underline; cursor: pointer; }
b, strong { display: inline; font-weight: bold; }
i, em, cite, var { display: inline; font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
span, font, label, code, kbd, samp, tt, abbr { display: inline; }
code, kbd, samp, tt { font-family: monospace; }
img { display: inline-block; }
br { display: block; }
button, input, select, textarea { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
)CSS";
}

}  // namespace tnd
