/*
 * Say writes a line on the toast held in instance, wakes its node and books Hide to switch it off
 * again.
 */
#include "presentation/toast.h"

#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"

void Toast::Register(engine::Messages& m) {
  m.Add("Hide", &Toast::Hide);
}

void Toast::Awake() {
  instance = this;
  node()->SetActive(false);
}

void Toast::OnDestroy() {
  // A newer toast's Awake may already have replaced instance, which must then stay.
  if (instance.get() == this) instance.reset();
}

bool Toast::Say(const std::string& line) {
  engine::Log("Refused: " + line);
  Toast* t = instance.get();
  if (!t || t->IsDestroying()) return false;
  if (t->lineTxt) t->lineTxt->text = line;
  t->node()->SetActive(true);
  t->CancelInvoke("Hide");
  t->Invoke("Hide", kSeconds);
  return true;
}

void Toast::Hide() {
  node()->SetActive(false);
}
