#pragma once

// The reward list window. Its window comes with the dialog; until then it opens none.
class RewardWindow {};
