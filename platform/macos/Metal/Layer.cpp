#include <QuartzCore/CALayer.h>

namespace ns {

namespace {

class PlainLayer final : public CALayer {};

}  // namespace

CALayer* CALayer::layer() {
    return autoreleased<CALayer>(new PlainLayer());
}

}  // namespace ns
