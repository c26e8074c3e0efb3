#pragma once

class HeadlessStage;
class SceneBattle;

// Enters the quest battle (the hub) and runs frames until it fights; none when it does not
// within ten seconds.
SceneBattle* enterQuestHub(HeadlessStage& stage);
