// What a phone field takes from a paste.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellix {

// The ten digits of a North American number pasted as people write it
// ("(212) 555-1234", "212.555.1234", "+1 212 555 1234", "1-800-555-0199"),
// so that the phone mask fills as ten typed digits would; nothing for any
// other text (another country's number, an extension, a word, more than
// one line), which the mask pastes as typing, beeping at what it refuses.
// The country code 1 goes: no area code starts with it.
std::optional<std::string> PhoneDigits(std::string_view pasted);

}  // namespace pellix
