// The win popup. Opening it saves the stage progress (the next level opens),
// reports the win to the quests, lists the items picked up since the last
// win and offers Home, Replay and Next. The world freezes once its entrance
// has played.
#pragma once

#include <vector>

#include "data/DataAllStage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "screens/ItemCollectInfo.h"
#include "screens/ResultEntrance.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;

class Win : public Behaviour {
public:
    /// Levels in one stage.
    static constexpr int kLevelsPerStage = 7;
    /// Item rows per line of the list.
    static constexpr int kItemsPerLine = 3;

    Handle<UiButton> btnHome, btnReplay, btnNext;
    /// Parts moved by the entrance.
    Handle<GameObject> logo, left, right, iconHero;
    Handle<UiImage> imgHero;
    /// Holds the item rows; `itemViewObj` is the row shown for copying.
    Handle<GameObject> parentListItem;
    Handle<GameObject> itemViewObj;
    /// Items picked up since the popup last closed, in order of first pickup.
    std::vector<ItemCollectInfo> listItemCollect;
    /// Stage progress as last loaded from "DataMap.json".
    DataAllStage dataAllStage;

    /// Builds the popup (hidden) under `parent`, normally the popup layer.
    static Win* Create(Scene& scene, GameObject* parent);

    /// Counts one picked-up item (already saved to the inventory).
    void AddItem(int typeItem, int typeItemDetail);
    /// Whether the three buttons can be pressed.
    void SetClick(bool value);

    void OnClickBtnHome();
    /// Plays the level just won again.
    void OnClickBtnReplay();
    /// Plays the level after it (the selection the win moved on to).
    void OnClickBtnNext();

    /// The rows currently listed (copies of the row template), in order.
    std::vector<GameObject*> ListedRows() const;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    ResultParts Parts() const;
    void SaveProgress();
    void ListItems();
    void Hide();

    Handle<GameObject> emptyText_;
    bool frozen_ = false;
    /// The level and stage just won (the selection moves on when it opens).
    int wonLevel_ = 0;
    int wonStage_ = 0;
};

}  // namespace gb
