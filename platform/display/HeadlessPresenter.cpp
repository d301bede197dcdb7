// The headless presenter: windows paint into memory only and no input comes
// from outside, so a wait can only be for a timer, on the platform clock
// (which tests drive).
#include "platform/display/Presenter.h"
#include "platform/os/Os.h"

namespace display {

namespace {

class HeadlessPresenter final : public Presenter {
public:
  void Present() override { ++m_work.Presents; }
  void ReadInput() override {}
  bool CanWaitForInput() const override { return false; }
  void WaitForInput(std::optional<int64_t> Milliseconds) override {
    if (Milliseconds)
      os::SleepMilliseconds(*Milliseconds);
  }
  PresentWork Work() const override { return m_work; }

private:
  PresentWork m_work; // presents only: nothing is shown, so nothing compared
};

std::unique_ptr<Presenter> &Installed() {
  static std::unique_ptr<Presenter> Current = MakeHeadlessPresenter();
  return Current;
}

} // namespace

std::unique_ptr<Presenter> MakeHeadlessPresenter() {
  return std::make_unique<HeadlessPresenter>();
}

Presenter &ActivePresenter() {
  return *Installed();
}

void InstallPresenter(std::unique_ptr<Presenter> Presenter) {
  Installed() = Presenter ? std::move(Presenter) : MakeHeadlessPresenter();
}

} // namespace display
