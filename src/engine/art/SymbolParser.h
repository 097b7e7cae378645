#pragma once

#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/art/SymbolDef.h"
#include "engine/art/YamlFields.h"

namespace tnd {

// Reads one art file (a YAML mapping from symbol name to symbol) into symbol
// definitions with finished timelines. Checks what one file can check: syntax,
// types, frame ranges, labels, and that actions name children of their own
// symbol. References to other symbols and to pictures are checked by the
// library once every file is read. Never throws; a broken symbol is left out.
class SymbolParser {
public:
    // `file` names the file in messages; `assetDir` is where text files are found.
    static std::vector<SymbolDef> parseFile(const std::string& yamlText, const std::string& file,
                                            const std::string& assetDir, Diagnostics& out);

private:
    SymbolParser(YamlFields& fields, std::string assetDir) : fields_(fields), assetDir_(std::move(assetDir)) {}

    bool parseSymbol(const std::string& name, const YAML::Node& node, int line, SymbolDef& def);
    void parseLabels(const YAML::Node& node, const std::string& what, Timeline& timeline);
    void parseActions(const YAML::Node& node, const std::string& what, SymbolDef& def, Timeline& timeline);
    void parseAction(const YAML::Node& node, int frame, const std::string& what, SymbolDef& def,
                     Timeline& timeline);
    // A goto target: a frame number or a label of the symbol; 0 when bad.
    int targetFrame(const YAML::Node& node, const std::string& what, const Timeline& timeline);

    YamlFields& fields_;
    std::string assetDir_;
};

}  // namespace tnd
