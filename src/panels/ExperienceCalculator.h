#pragma once
class GameScreen;

// The experience rate and the kill tasks. Its figures and its panel come with the abilities
// window.
class ExperienceCalculator {
public:
    explicit ExperienceCalculator(GameScreen&) {}
    // A left or right press: true when it fell on the panel and was used; while no panel is
    // shown, false.
    bool OnClick(int, int, bool) { return false; }
};
