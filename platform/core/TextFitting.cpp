#include "platform/core/TextFitting.h"

namespace platform {

std::optional<size_t> KeptCharacters(size_t characters, const std::function<bool(size_t)>& fitsHead,
                                     const std::function<bool(size_t)>& fitsTrimmed)
{
    // Doubling heads find one too wide on its own; the whole text is measured only when every shorter
    // head tried fits.
    size_t tooWide = 1;
    while (tooWide < characters && fitsHead(tooWide)) tooWide *= 2;
    if (tooWide >= characters) {
        if (fitsHead(characters)) return std::nullopt;
        tooWide = characters;
    }
    // A head too wide alone is too wide with the trim string: the answer lies below it.
    size_t fits = characters == 0 ? 0 : 1;
    while (tooWide > fits + 1) {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (fitsTrimmed(middle))
            fits = middle;
        else
            tooWide = middle;
    }
    return fits;
}

}  // namespace platform
