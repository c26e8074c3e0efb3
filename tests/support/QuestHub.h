#pragma once

#include <memory>

#include "support/GameDataFixture.h"

class HeadlessStage;
class SceneBattle;

// Enters the quest battle (the hub) and runs frames until it fights; none when it does not
// within ten seconds.
SceneBattle* enterQuestHub(HeadlessStage& stage);

// Real data with the first character granted, quest 1 chosen and no review question, on a
// headless stage: the start of every test that plays over the hub.
class QuestHubFixture : public GameDataFixture {
protected:
    QuestHubFixture();
    ~QuestHubFixture() override;
    void SetUp() override;
    void TearDown() override;
    SceneBattle* enterHub() { return enterQuestHub(*stage_); }

    std::unique_ptr<HeadlessStage> stage_;
};
