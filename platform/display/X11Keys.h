// Key symbols of X to the platform's virtual keys.
#pragma once

namespace display {

// The virtual key of an X key symbol (letters by their capital, digits,
// function, editing and cursor keys, the keypad, the modifiers); 0 when
// the key has none.
unsigned VirtualKeyOf(unsigned long KeySym);

} // namespace display
