#include "vcl/TComponent.h"

#include "core/Text.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Each component removes itself from the list while it is freed.
    while (!FComponents.empty())
        delete FComponents.back();
}

void TComponent::RemoveComponent(TComponent* component)
{
    std::erase(FComponents, component);
    component->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    auto sameName = [name](const TComponent* c) { return SameText(c->FName, name); };
    auto it = std::ranges::find_if(FComponents, sameName);
    return it == FComponents.end() ? nullptr : *it;
}

bool TComponent::ReadProperty(std::string_view, const TPropertyValue&, const TFormReader&)
{
    return false;
}
