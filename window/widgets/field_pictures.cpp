/*
 * Keeps one look's pictures keyed by text; a different look, or reaching maxPictures, clears all
 * of them before the new one is stored.
 */
#include "field_pictures.h"

#include <utility>

namespace palette {

const QImage* FieldPictures::Find(const Look& look, const QString& text) const
{
    if (!(look == m_look))
        return nullptr;
    const auto found = m_byText.constFind(text);
    return found == m_byText.cend() ? nullptr : &found.value();
}

void FieldPictures::Keep(const Look& look, const QString& text, QImage picture)
{
    if (!(look == m_look) || m_byText.size() >= maxPictures) {
        m_byText.clear();
        m_look = look;
    }
    // A picture already kept for the same text is replaced.
    m_byText.insert(text, std::move(picture));
}

} // namespace palette
