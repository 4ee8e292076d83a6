#pragma once

// The player's quests and achievements. Its maps come with the quest log.
class QuestStore {};
