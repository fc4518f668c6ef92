// Decoding and encoding UTF-8 and comparing characters without regard to case.
#include "platform/runtime/Utf8.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pellix {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at `i` and advances past it.
char32_t Decode(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t extra;
  char32_t c;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  std::size_t j = i + 1;
  for (std::size_t k = 0; k < extra; ++k, ++j) {
    if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
      i = j;
      return kReplacement;
    }
    c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
  }
  i = j;
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

std::u32string ToUtf32(std::string_view text) {
  // No character takes fewer than one byte; writing through a pointer into
  // a string sized once keeps the common ASCII byte to a load and a store.
  std::u32string out(text.size(), U'\0');
  char32_t* end = out.data();
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      *end++ = byte;
      ++i;
    } else {
      *end++ = Decode(text, i);
    }
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string ToUtf8(std::u32string_view text) {
  // An ASCII character is one byte, so a text of them fills a string sized
  // once; the first other character encodes the rest one by one.
  std::string out(text.size(), '\0');
  std::size_t i = 0;
  for (char* p = out.data(); i < text.size() && text[i] < 0x80; ++i)
    p[i] = static_cast<char>(text[i]);
  if (i == text.size()) return out;
  out.resize(i);
  for (; i < text.size(); ++i) AppendUtf8(out, text[i]);
  return out;
}

std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) Decode(text, i);
  return n;
}

std::string Truncated(std::string_view text, std::size_t max_chars) {
  return std::string(Leading(text, max_chars));
}

std::string_view Leading(std::string_view text, std::size_t max_chars) {
  // An ASCII byte is a character of its own: typed text seldom needs decoding,
  // and is tested eight bytes at a time.
  const std::size_t ascii_end = std::min(text.size(), max_chars);
  std::size_t i = 0;
  for (; i + 8 <= ascii_end; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & 0x8080808080808080) != 0) break;
  }
  while (i < ascii_end && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  for (std::size_t n = i; n < max_chars && i < text.size(); ++n) Decode(text, i);
  return text.substr(0, i);
}

std::string ClusterTruncated(std::string_view text, std::size_t max_chars) {
  const std::string_view leading = Leading(text, max_chars);
  if (leading.size() == text.size()) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  UBreakIterator* clusters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  ubrk_setUText(clusters, utext, &status);
  // On a UTF-8 text the boundaries are byte offsets; the last one within
  // the leading characters ends the cut.
  std::size_t end = leading.size();
  if (U_SUCCESS(status)) {
    const auto cut = static_cast<int32_t>(leading.size());
    const int32_t boundary = ubrk_isBoundary(clusters, cut) ? cut : ubrk_preceding(clusters, cut);
    end = boundary == UBRK_DONE ? 0 : static_cast<std::size_t>(boundary);
  }
  ubrk_close(clusters);
  utext_close(utext);
  return std::string(text.substr(0, end));
}

int DecimalDigitValue(char32_t c) {
  if (c - U'0' <= 9) return static_cast<int>(c - U'0');
  const auto u = static_cast<UChar32>(c);
  return c < 0x80 || u_charType(u) != U_DECIMAL_DIGIT_NUMBER ? -1 : u_charDigitValue(u);
}

char32_t NarrowForm(char32_t c) {
  if (c < 0x3000) return c;
  const auto u = static_cast<UChar32>(c);
  const auto type = u_getIntPropertyValue(u, UCHAR_DECOMPOSITION_TYPE);
  if (type != U_DT_WIDE && type != U_DT_NARROW) return c;
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
  UChar decomposed[4];
  const int32_t length =
      U_SUCCESS(status) ? unorm2_getRawDecomposition(nfkc, u, decomposed, 4, &status) : 0;
  // Every width variant stands for one character of the Basic Multilingual Plane.
  return U_SUCCESS(status) && length == 1 ? decomposed[0] : c;
}

bool IsBidiControl(char32_t c) {
  return c >= 0x61C && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_BIDI_CONTROL);
}

char32_t FirstChar(std::string_view text) {
  std::size_t i = 0;
  return text.empty() ? 0 : Decode(text, i);
}

bool StartsRightToLeft(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Most fields hold ASCII, whose letters are the only strong ones in it.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return false;
      ++i;
      continue;
    }
    switch (u_charDirection(static_cast<UChar32>(Decode(text, i)))) {
      case U_LEFT_TO_RIGHT:
        return false;
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
        return true;
      default:
        break;
    }
  }
  return false;
}

bool EqualIgnoringCase(std::u32string_view a, std::u32string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (u_foldCase(static_cast<UChar32>(a[i]), U_FOLD_CASE_DEFAULT) !=
        u_foldCase(static_cast<UChar32>(b[i]), U_FOLD_CASE_DEFAULT))
      return false;
  }
  return true;
}

}  // namespace pellix
