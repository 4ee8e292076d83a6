# The sprite cipher's pass phrase and S-boxes. Empty values keep the defaults built into
# src/engine/SpriteCipher.cpp; a deployment sets its own, and gfxpack, which compiles the same file
# through the client library, enciphers with them too.
set(TALVRIN_SPRITE_PASSPHRASE "" CACHE STRING "Sprite cipher pass phrase: 94 printable ASCII characters")
set(TALVRIN_SPRITE_SBOXES "" CACHE STRING
  "Sprite cipher S-boxes: 128 hex digits, eight boxes of sixteen 4-bit entries, first box first")

set(cipher_source ${CMAKE_SOURCE_DIR}/src/engine/SpriteCipher.cpp)
if(NOT TALVRIN_SPRITE_PASSPHRASE STREQUAL "")
  string(LENGTH "${TALVRIN_SPRITE_PASSPHRASE}" length)
  if(NOT length EQUAL 94 OR NOT "${TALVRIN_SPRITE_PASSPHRASE}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "TALVRIN_SPRITE_PASSPHRASE must be 94 printable ASCII characters")
  endif()
  # Hex keeps quotes and backslashes of the phrase out of the compiler's command line.
  string(HEX "${TALVRIN_SPRITE_PASSPHRASE}" phrase_hex)
  set_property(SOURCE ${cipher_source} APPEND PROPERTY COMPILE_DEFINITIONS
    TALVRIN_SPRITE_PASSPHRASE_HEX="${phrase_hex}")
endif()
if(NOT TALVRIN_SPRITE_SBOXES STREQUAL "")
  if(NOT TALVRIN_SPRITE_SBOXES MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "TALVRIN_SPRITE_SBOXES must be 128 hex digits")
  endif()
  string(LENGTH "${TALVRIN_SPRITE_SBOXES}" length)
  if(NOT length EQUAL 128)
    message(FATAL_ERROR "TALVRIN_SPRITE_SBOXES must be 128 hex digits")
  endif()
  set_property(SOURCE ${cipher_source} APPEND PROPERTY COMPILE_DEFINITIONS
    TALVRIN_SPRITE_SBOXES_HEX="${TALVRIN_SPRITE_SBOXES}")
endif()
