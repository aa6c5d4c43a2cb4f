/*
 * Turns the ribbon's XML into a RibbonDefinition in one forward pass, with a read method for each
 * level of nesting, and answers queries by id on the result. The first failure is latched: from
 * then on no further element is entered, every loop ends, and run() discards the partly filled
 * definition. The queries walk the nested vectors afresh on each call.
 */
#include "ribbon_definition.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace lumo {

namespace {

// Serves one parse, since the reader cannot go back. Each read method starts with the reader on
// its start tag and, when all goes well, leaves it on the matching end tag, so the caller's loop
// can go on to the next sibling.
class Parser {
public:
    explicit Parser(const QByteArray& xml) : xml_(xml) {}

    std::optional<RibbonDefinition> run(QString* error)
    {
        RibbonDefinition def;
        if (nextElement() && xml_.name() == QLatin1String("ribbon"))
            readRibbon(def);
        else
            fail(QStringLiteral("the root element must be <ribbon>"));
        // Broken XML only makes nextElement return false, which looks like the normal end of an
        // element; this check turns it into a failure. Empty input has already failed above with
        // the message about the root element.
        if (!failed_ && xml_.hasError())
            fail(xml_.errorString());
        if (failed_) {
            // The line is where the reader stopped, which can lie after the faulty tag: readItem
            // skips to the end of its element even when the id was bad.
            if (error)
                *error = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(message_);
            return std::nullopt;
        }
        return def;
    }

private:
    // Advances to the next start element inside the current one; false at its end.
    bool nextElement() { return !failed_ && xml_.readNextStartElement(); }

    void fail(const QString& message)
    {
        if (!failed_) {
            failed_ = true;
            // Later failures tend to follow from the first, so only the first message is kept.
            message_ = message;
        }
    }

    // A missing attribute gives an empty string, the same as one that is present but empty.
    QString attr(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    int readId()
    {
        bool ok = false;
        const int id = attr("id").toInt(&ok);
        // A missing id, "abc", "0" and "-3" all fail here. The number is still returned, but run()
        // throws the whole definition away.
        if (!ok || id <= 0)
            fail(QStringLiteral("<%1> needs a positive numeric id").arg(xml_.name().toString()));
        return id;
    }

    RibbonItem readItem()
    {
        RibbonItem item;
        item.id = readId();
        item.label = attr("label");
        item.group = attr("group");
        // Moves to the item's end tag. Without this the caller's next nextElement would meet that
        // end tag, return false and end its loop after one item.
        xml_.skipCurrentElement();
        return item;
    }

    void readRibbon(RibbonDefinition& def)
    {
        while (nextElement()) {
            if (xml_.name() == QLatin1String("application"))
                readApplication(def);
            else if (xml_.name() == QLatin1String("category"))
                def.categories.push_back(readCategory());
            else
                fail(QStringLiteral("unexpected <%1>").arg(xml_.name().toString()));
        }
    }

    void readApplication(RibbonDefinition& def)
    {
        while (nextElement()) {
            if (xml_.name() == QLatin1String("item")) {
                def.applicationItems.push_back(readItem());
            } else if (xml_.name() == QLatin1String("menu")) {
                RibbonMenu menu;
                menu.label = attr("label");
                while (nextElement()) {
                    if (xml_.name() == QLatin1String("item"))
                        menu.items.push_back(readItem());
                    else
                        fail(QStringLiteral("unexpected <%1> in a menu").arg(xml_.name().toString()));
                }
                def.applicationMenus.push_back(std::move(menu));
            } else {
                fail(QStringLiteral("unexpected <%1> in <application>").arg(xml_.name().toString()));
            }
        }
    }

    RibbonCategory readCategory()
    {
        RibbonCategory category;
        // Trimmed first, so a name of blanks alone is refused too.
        category.name = attr("name").trimmed();
        if (category.name.isEmpty())
            fail(QStringLiteral("a category needs a name"));
        while (nextElement()) {
            if (xml_.name() != QLatin1String("panel")) {
                fail(QStringLiteral("unexpected <%1> in a category").arg(xml_.name().toString()));
                break;
            }
            RibbonPanel panel;
            panel.name = attr("name");
            while (nextElement())
                panel.elements.push_back(readElement());
            category.panels.push_back(std::move(panel));
        }
        return category;
    }

    RibbonElement readElement()
    {
        RibbonElement e;
        // A copy: the reader's name() view dies as soon as it reads further.
        const QString tag = xml_.name().toString();
        if (tag == QLatin1String("button"))
            e.kind = RibbonElement::Kind::Button;
        else if (tag == QLatin1String("menubutton"))
            e.kind = RibbonElement::Kind::MenuButton;
        else if (tag == QLatin1String("combo"))
            e.kind = RibbonElement::Kind::Combo;
        else if (tag == QLatin1String("edit"))
            e.kind = RibbonElement::Kind::Edit;
        else if (tag == QLatin1String("colour"))
            e.kind = RibbonElement::Kind::Colour;
        else {
            fail(QStringLiteral("unknown element <%1>").arg(tag));
            xml_.skipCurrentElement();
            return e;
        }
        e.id = readId();
        e.label = attr("label");
        // The file spells the line break as a backslash and an n, because XML turns a real line
        // break inside an attribute into a space.
        e.tooltip = attr("tip").replace(QLatin1String("\\n"), QLatin1String("\n"));
        e.icon = attr("icon");
        e.current = attr("current");
        // Only the exact text "true" counts; "1", "True" or a missing attribute mean false.
        e.editable = attr("editable") == QLatin1String("true");
        e.small = attr("small") == QLatin1String("true");
        while (nextElement()) {
            // Options belong only to a combo and items only to a menu button; elsewhere either tag
            // is a failure. readElementText consumes the end tag itself, so no skip is needed.
            if (xml_.name() == QLatin1String("option") && e.kind == RibbonElement::Kind::Combo)
                e.options.push_back(xml_.readElementText().trimmed());
            else if (xml_.name() == QLatin1String("item") && e.kind == RibbonElement::Kind::MenuButton)
                e.items.push_back(readItem());
            else
                fail(QStringLiteral("unexpected <%1> in <%2>").arg(xml_.name().toString(), tag));
        }
        return e;
    }

    QXmlStreamReader xml_;
    bool failed_ = false;
    QString message_;
};

} // namespace

std::optional<RibbonDefinition> parseRibbonDefinition(const QByteArray& xml, QString* error)
{
    return Parser(xml).run(error);
}

// The pointers lead into this definition's own vectors, so they hold only while it lives and its
// vectors are unchanged. Items inside menus are not searched; an id that is found nowhere gives an
// empty list.
std::vector<const RibbonElement*> RibbonDefinition::elements(int id) const
{
    std::vector<const RibbonElement*> found;
    for (const auto& c : categories)
        for (const auto& p : c.panels)
            for (const auto& e : p.elements)
                if (e.id == id)
                    found.push_back(&e);
    return found;
}

std::vector<int> RibbonDefinition::commandIds() const
{
    std::vector<int> ids;
    for (const auto& i : applicationItems)
        ids.push_back(i.id);
    for (const auto& m : applicationMenus)
        for (const auto& i : m.items)
            ids.push_back(i.id);
    for (const auto& c : categories)
        for (const auto& p : c.panels)
            for (const auto& e : p.elements) {
                ids.push_back(e.id);
                for (const auto& i : e.items)
                    ids.push_back(i.id);
            }
    // unique drops only neighbouring duplicates, so the ids are sorted first: 5, 3, 5 becomes 3,
    // 5, 5 and then 3, 5.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace lumo
