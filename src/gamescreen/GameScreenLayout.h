#pragma once
#include <functional>
#include <string>

class IniFile;

// Where a container window was last shown, as containers.ini keeps it per character and index.
struct ContainerPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int scroll = 0;
};

// The section of containers.ini that holds a character's container placements.
std::string ContainerSection(const std::string& character);
// Joins the server channels of the configuration: on the first run (no section "channels") the
// default list; otherwise every channel saved as open, an old "Chat" as "English"; and "World"
// once per configuration.
void JoinSavedChannels(IniFile& ini, bool firstRun, const std::function<void(const std::string&)>& join);
// The saved placement of a character's container index, its width held to 165..241 and its
// position brought back into the window; false (placement untouched) when none is saved.
bool LoadContainerPlacement(const IniFile& containers, const std::string& character, int index, int windowWidth,
                            int windowHeight, ContainerPlacement& placement);
void SaveContainerPlacement(IniFile& containers, const std::string& character, int index,
                            const ContainerPlacement& placement);
