#pragma once
class GameScreen;

// The experience rate and the kill tasks. Its figures come with the abilities window.
class ExperienceCalculator {
public:
    explicit ExperienceCalculator(GameScreen&) {}
};
