#pragma once
// A dialog's hold on the player. Every dialog shares the one flag that keeps the player still;
// each lets go only of a hold it took itself, so whatever closes a dialog frees the player
// exactly when that dialog was the one holding him.
class PlayerHold {
 public:
  void take();
  void release();
  bool mine() const { return mine_; }

 private:
  bool mine_ = false;
};
