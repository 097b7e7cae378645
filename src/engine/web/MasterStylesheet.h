#pragma once

namespace tnd {

// The default look of the HTML elements our pages use (the layout engine
// ships none): block and inline kinds, margins of headings, paragraphs and
// lists, link colour, tables, hidden head elements.
const char* masterStylesheet();

}  // namespace tnd
