// A function of its style sheet. Draws the completed sessions on a history page that has no update function.
styleSheet => {
    if (window.updateHistoryData !== undefined)
        return typeof window.updateHistoryData;

    const rowsPerPage = 10;
    const previewLength = 50;

    const log = (text, ...values) => console.log("[WebView注入] " + text, ...values);
    const post = (name, body) => window.webkit?.messageHandlers[name]?.postMessage(body);
    const menus = () => document.querySelectorAll(".injected-dropdown");

    // Texts among the children stay text.
    const element = (tag, classes, properties, ...children) => {
        const made = Object.assign(document.createElement(tag), properties);
        made.className = classes.split(" ").map(name => "injected-" + name).join(" ");
        made.append(...children);
        return made;
    };
    const block = (classes, ...children) => element("div", classes, {}, ...children);
    const span = (classes, text) => element("span", classes, {}, text);
    const button = (classes, action, ...children) => {
        const onclick = event => {
            event.stopPropagation();
            action();
        };
        return element("button", classes, { onclick }, ...children);
    };

    const preview = text => {
        const characters = [...text ?? ""];
        if (characters.length === 0)
            return span("empty-text", "(无文本)");
        return characters.length > previewLength ? characters.slice(0, previewLength).join("") + "..." : text;
    };

    const menuOf = id => {
        const item = (classes, icon, text, action) => button(classes, () => {
            menu.style.display = "none";
            action();
        }, span("icon", icon), text);
        const menu = element("div", "dropdown", { id: "menu-" + id, style: "display: none" },
            block("dropdown-divider"),
            item("dropdown-item", "📋", "复制文本", () => window.copySessionText(id)),
            block("dropdown-divider"),
            item("dropdown-item dropdown-destructive", "🗑️", "删除录制", () => window.deleteSession(id)));
        return menu;
    };

    const rowOf = ({ id, timestamp, duration, recognizedText }) => {
        const row = element("div", "session", { onclick: () => window.showDetail(id) },
            block("session-header",
                block("session-content",
                    block("session-info", span("time", timestamp), span("duration", duration)),
                    block("text", preview(recognizedText))),
                block("actions", button("menu-btn", () => window.toggleMenu(id), "⋯"), menuOf(id))));
        row.dataset.sessionId = id;
        return row;
    };

    const paginationOf = (page, pages) => {
        const link = (target, text = String(target)) =>
            button("page-btn", () => window.changePage(target), text);
        const step = (target, text) => Object.assign(link(target, text), { disabled: target < 1 || target > pages });
        const end = Math.min(pages, Math.max(1, page - 2) + 4);
        const start = Math.max(1, end - 4);

        const bar = block("pagination", step(page - 1, "上一页"));
        if (start > 1)
            bar.append(link(1));
        if (start > 2)
            bar.append(span("page-info", "..."));
        for (let number = start; number <= end; ++number)
            bar.appendChild(link(number)).classList.toggle("active", number === page);
        if (end < pages - 1)
            bar.append(span("page-info", "..."));
        if (end < pages)
            bar.append(link(pages));
        bar.append(step(page + 1, "下一页"));
        return bar;
    };

    const confirmDeletion = id => {
        const dialog = document.getElementById("injectedConfirmDialog") ?? document.body.appendChild(
            element("div", "confirm", { id: "injectedConfirmDialog" },
                block("confirm-panel",
                    block("confirm-title", "删除录音"),
                    block("confirm-message", "确定要删除这条录音吗？删除后将无法恢复。"),
                    block("confirm-buttons",
                        element("button", "confirm-btn", { id: "injectedCancelBtn" }, "取消"),
                        element("button", "confirm-btn", { id: "injectedDeleteBtn" }, "删除")))));
        const hide = () => { dialog.style.display = "none"; };
        document.getElementById("injectedCancelBtn").onclick = hide;
        document.getElementById("injectedDeleteBtn").onclick = () => {
            hide();
            post("deleteSession", { sessionId: id });
        };
        dialog.style.display = "flex";
    };

    const toggleMenu = id => {
        for (const menu of menus())
            menu.style.display = menu.id === "menu-" + id && menu.style.display === "none" ? "block" : "none";
    };

    const copySessionText = id => {
        const session = window.currentData?.completedSessions?.find(candidate => candidate.id === id);
        post("copyText", { sessionId: id, text: session?.recognizedText ?? "" });
    };

    // The page's own come first.
    const definePageFunctions = () => {
        const define = (name, activity, action) => {
            window[name] ??= id => {
                log(activity, id);
                action(id);
            };
        };
        define("toggleMenu", "切换菜单:", toggleMenu);
        define("showDetail", "显示详情:", id => post("navigateToDetail", { sessionId: id }));
        define("viewMindMap", "查看脑图:", () => alert("脑图功能即将推出"));
        define("viewTranscript", "查看逐字稿:", id => post("viewTranscript", { sessionId: id }));
        define("viewTodoList", "查看待办事项:", () => alert("待办事项功能即将推出"));
        define("viewAISummary", "查看AI总结:", () => alert("AI总结功能即将推出"));
        define("copySessionText", "复制文本:", copySessionText);
        define("deleteSession", "删除会话:", confirmDeletion);
        window.changePage ??= page => {
            log("切换到第", page, "页");
            window.currentPage = page;
            if (window.currentData)
                window.updateHistoryData(window.currentData);
        };
        if (!window.clickHandlerAdded) {
            window.clickHandlerAdded = true;
            document.addEventListener("click", event => {
                if (!event.target.closest(".injected-menu-btn"))
                    toggleMenu(null);
            });
        }
    };

    const renderSessions = (container, sessions) => {
        if (!document.getElementById("injected-styles"))
            document.head.append(element("style", "styles", { id: "injected-styles" }, styleSheet));
        const pages = Math.ceil(sessions.length / rowsPerPage);
        const page = Math.min(window.currentPage || 1, pages); // a deletion can take the last page away
        container.replaceChildren(
            block("header", `已完成录音 (${sessions.length}条)`),
            ...sessions.slice((page - 1) * rowsPerPage, page * rowsPerPage).map(rowOf),
            ...pages > 1 ? [paginationOf(page, pages)] : []);
        definePageFunctions();
    };

    const render = sessions => {
        const container = document.getElementById("sessions-container");
        const emptyState = document.getElementById("empty-state");
        const isEmpty = sessions.length === 0;
        log(isEmpty ? "无数据，显示空状态" : `有${sessions.length}条数据，隐藏空状态`);
        if (emptyState)
            emptyState.style.display = isEmpty ? "flex" : "none";
        if (container)
            isEmpty ? container.replaceChildren() : renderSessions(container, sessions);
    };

    log("定义updateHistoryData函数");
    window.updateHistoryData = data => {
        log("收到数据:", data);
        log("数据内容:", JSON.stringify(data).substring(0, 500));
        window.currentData = data;
        if (typeof window.updateUI === "function") {
            log("调用updateUI");
            window.updateUI();
        } else if (typeof window.updateSessionsList === "function") {
            log("调用updateSessionsList");
            window.currentData = {
                pendingQueue: data.pendingQueue || null,
                completedSessions: data.completedSessions || [],
                isRecording: data.isRecording || false,
                recordingDuration: data.recordingDuration || null,
                isPaused: data.isPaused || false,
                hasMore: data.hasMore || false,
            };
            window.updateSessionsList();
        } else {
            log("没有找到更新函数，尝试直接更新DOM");
            render(data.completedSessions ?? []);
        }
    };
    return typeof window.updateHistoryData;
}
