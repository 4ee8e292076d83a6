#pragma once

// Texts shared by the whole client.

// Build tags of crash reports; the hash is also shown in the about window. An empty text is
// not set as a tag.
inline constexpr const char* BuildRevision = "811----5cd08425";
inline constexpr const char* BuildHash = "5cd08425";
inline constexpr const char* BuildTag = "";

