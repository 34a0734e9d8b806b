// Level selection: the stages as pages that slide sideways (buttons or a
// swipe), each a road of level buttons drawn open or locked from
// "DataMap.json", the bobbing marker on the level started last, and the hero
// picker with the buy confirmation and the Fight button that starts the level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/DataAllStage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ease.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class GridViewSelectHero;
class Scene;
class StageInfo;
class UiButton;
class UiImage;
class UiText;

class SelectLevel : public Behaviour {
public:
    static inline SelectLevel* Ins = nullptr;

    Handle<GameObject> selectHero;
    Handle<UiButton> btnBack, btnFight, btnClose;
    std::array<std::string, 2> spriteLevelNormal{"level_locked", "level_open"};
    std::array<std::string, 2> spriteLevelBoss{"level_boss_locked", "level_boss_open"};
    Handle<GameObject> gridMap;
    float offset = 1900.0f;
    float posXStart = 0.0f;
    int currentStage = 0;
    float timeScoll = 0.6f;
    Ease typeMove = Ease::OutCubic;
    Handle<GameObject> btnNext, btnPre;
    bool canSwipe = true;
    bool isSelect = false;
    int numberStage = 0;
    DataAllStage dataAllStage;
    float posY = 0.0f;
    HeroType typeHeroSelectTemp = HeroType::Archer;
    HeroType typeHeroSelect = HeroType::Archer;
    Handle<GameObject> tabBuyHero;
    Handle<UiButton> btnYes, btnNo;
    Handle<UiText> txtCost, txtConfirm;
    Handle<UiImage> imgGemCoin;
    Handle<GameObject> posCurMap;
    Handle<GridViewSelectHero> grid;
    /// The picker's big picture and name of the selected hero.
    Handle<UiImage> imgSelected;
    Handle<UiText> txtSelected;

    static SelectLevel* Create(Scene& scene, GameObject* canvas, GameObject* popupLayer);

    void RandBg();
    void OnClickBtnFight();
    void OnClickBuyHero();
    void OnclickBtnClose();
    void OnClickBtnNext();
    void OnClickBtnPre();
    void LoadData();
    void OnCompleteSwipe() { canSwipe = true; }

    /// Brings stages added to the packed map into the save, once per installation.
    static void MergeStages();

    /// The picker's row selected a hero it owns.
    void SetSelectedHero(HeroType type);
    /// The picker's row of a locked hero: the confirmation's price and question.
    void FillConfirm(const std::string& heroName, int cost, bool usingCoin, bool open);

    /// The three pages in sibling order (previous, current, next).
    std::vector<StageInfo*> Pages() const;
    /// The level (from 0, over all stages) the marker points at: the one to
    /// play next, as the save names it, or the last open level before it
    /// when that one is locked.
    int MarkedLevel() const;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Slide();
    void ShowPopup(GameObject* popup, bool show);
    std::string confirmHero_;
    /// The first opening of a run shows the stage of the marked level.
    bool stageChosen_ = false;
};

}  // namespace gb
