#pragma once
// Cutting a text to the width of its field: the longest head of whole characters that fits with a
// trim string after it. Widths are taken to grow with the text, so only heads about as long as the one
// kept are measured: a text far longer than its field costs little more than a short one.
#include <cstddef>
#include <functional>
#include <optional>

namespace platform {

// For a text of `characters` characters: nullopt when the whole text fits, else how many leading
// characters to keep, the most for which `fitsTrimmed` holds, at least one (none of an empty text).
// `fitsHead(n)` says whether the first n characters fit alone, `fitsTrimmed(n)` whether they fit with
// the trim string after them; when either holds for n it must hold for every shorter head.
std::optional<size_t> KeptCharacters(size_t characters, const std::function<bool(size_t)>& fitsHead,
                                     const std::function<bool(size_t)>& fitsTrimmed);

}  // namespace platform
