// Script lines against the command table: whatever the bytes, reading a line never crashes, and a
// text written back in script form reads as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script_command.h"
#include "app/script_parser.h"

using namespace qr::script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const CommandTable& table = defaultCommands();
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;

        Line line;
        std::string error;
        if (parseLine(table, raw, line, error) && line.command && line.args.size() > line.command->params.size())
            abort();

        std::vector<Token> words;
        if (!tokenize(raw, words, error)) continue;
        for (const Token& w : words) {
            parseInteger(w.text);
            parseNumber(w.text);
            parseReference(w.text, error);
            // A quoted text reads back as itself.
            std::vector<Token> again;
            std::string why;
            if (!tokenize(quoted(w.text), again, why) || again.size() != 1 || !again[0].quoted ||
                again[0].text != w.text)
                abort();
        }
    }
    return 0;
}
