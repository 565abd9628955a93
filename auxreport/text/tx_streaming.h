#pragma once
// What text templates store beside the plain published properties: a font (a style of the
// catalogue and a set of options, by name) and single characters that are bytes of the
// printer's code page.
#include <string>
#include <vector>

#include "auxreport/core/model/component_stream.h"
#include "auxreport/text/tx_options.h"

namespace auxreport {

// The font of a text object or page.
struct TprTxFont {
    const TprTxFontStyle* Style = nullptr;
    TprTxFontOptions Options;
};

// "<prefix>FontStyleEx" (the style's name, when set) and "<prefix>FontOptionsEx" (option names,
// when there are any); the older "<prefix>FontStyle" and "<prefix>FontOptions" (a set) are read
// only. Names the catalogue lacks are dropped, repeated options kept once.
void prTxDefineFontProperties(TprPropertyDefiner& definer, const std::string& prefix, TprTxFont& font);

// A character property holding a byte: written as a one-character string of that very byte, as
// the stream stores characters, and only when it differs from the default; read from such a
// string or from an integer.
void prTxDefineByteProperty(TprPropertyDefiner& definer, const std::string& name, unsigned char& value,
                            unsigned char defaultValue = 0);

// Command names: "TxCommands", written when the list is not empty; names the catalogue lacks
// are skipped when reading.
void prTxDefineCommandsProperty(TprPropertyDefiner& definer, std::vector<const TprTxCommand*>& commands);

} // namespace auxreport
